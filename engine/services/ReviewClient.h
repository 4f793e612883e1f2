#pragma once
// The in-app review client: a review flow is requested, and when the request succeeds it is
// launched with the information the request returned. Both complete on the main thread, at
// once or later; callers poll `done`.
#include <memory>

namespace hf {

struct ReviewInfo {
    int id = 0;
};

struct ReviewRequest {
    bool done = false;
    int error = 0;  // 0: no error
    ReviewInfo info;
};

struct ReviewLaunch {
    bool done = false;
};

// Where a client whose review panel is drawn by the game shows it.
class ReviewScreenHost {
public:
    virtual ~ReviewScreenHost() = default;
    virtual void ShowReviewPrompt() = 0;
};

class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    virtual std::shared_ptr<ReviewRequest> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewLaunch> LaunchReviewFlow(const ReviewInfo& info) = 0;
    virtual void SetScreenHost(ReviewScreenHost* host) = 0;
};

// The local client: a request succeeds at once; a launch shows the host's prompt and completes
// at once, so the prompt never holds up play.
std::unique_ptr<ReviewClient> MakeLocalReviewClient();

}  // namespace hf
