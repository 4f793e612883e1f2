/*
 * Points each sound class's shared handle at the AudioSource on its own object and keeps that
 * source at the volume stored in the preferences. Start fills the handle and reads the volume. A
 * sound that refreshes every frame then joins one check shared by its world, which calls
 * FollowVolume on the active sounds until OnDestroy takes them out.
 */
#include "game/feedback/Sounds.h"

#include <string>
#include <vector>

#include "engine/core/Numbers.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/frontend/Volumes.h"

namespace hf {

// The effects of one world, in the order they started, followed once a frame.
class SoundBase::EffectVolumes final : public World::FrameCheck {
public:
    explicit EffectVolumes(World& world) : prefs_(world.prefs) {}
    void Add(SoundBase& s) { live_.push_back(&s); }
    void Remove(SoundBase& s) { std::erase(live_, &s); }
    void Run() override {
        const uint64_t revision = prefs_.Revision();
        // Only the active ones, as when each stepped itself.
        for (SoundBase* s : live_)
            if (s->IsActive()) s->FollowVolume(revision);
    }

private:
    const Prefs& prefs_;
    std::vector<SoundBase*> live_;
};

void SoundBase::Start() {
    source_ = gameObject().Get<AudioSource>();
    ReadVolume();
    if (refresh_ == VolumeRefresh::EveryFrame && !followedBy_) {
        static constexpr char kKey = 0;  // the check's key: this address
        followedBy_ = &world().FrameCheckFor<EffectVolumes>(&kKey);
        followedBy_->Add(*this);
    }
}

void SoundBase::OnDestroy() {
    // The check keeps raw pointers, so a sound has to leave the list before it is gone, or the
    // next Run would use a dangling one.
    if (followedBy_) followedBy_->Remove(*this);
    followedBy_ = nullptr;
}

void SoundBase::ReadVolume() {
    AudioSource* s = source_.Get();
    readAtRevision_ = world().prefs.Revision();
    setOn_ = s;
    if (!s) return;
    s->SetVolume(StoredVolume(world().prefs, volumeKey_));
    // Read back from the source, so that a value SetVolume altered does not look like an outside
    // change on the next frame.
    setTo_ = s->volume;
}

void SoundBase::FollowVolume(uint64_t revision) {
    const AudioSource* s = source_.Get();
    // Comparing bits keeps a NaN volume equal to itself; a plain != would read the store again
    // every frame.
    if (!s || s != setOn_ || revision != readAtRevision_ || BitsOf(s->volume) != BitsOf(setTo_)) ReadVolume();
}

void SoundBase::Validate(const LoadContext& ctx) {
    if (!gameObject().Get<AudioSource>()) ctx.Fail("needs an AudioSource on the same object");
}

template <class Self>
void SoundComponent<Self>::Describe(TypeBuilder<Self>& b) {
    const SoundRow& row = Self::kRow;
    b.Static(std::string(row.sourceField), &source);
    b.StaticOp(std::string(row.playOp), &Play);
    if (!row.pauseOp.empty()) b.StaticOp(std::string(row.pauseOp), &Pause);
}

HF_FAMILY_DEFINE_TYPES(HF_SOUNDS)

void RegisterSoundTypes(TypeRegistry& registry) {
    SoundFamily::Register(registry);
}

}  // namespace hf
