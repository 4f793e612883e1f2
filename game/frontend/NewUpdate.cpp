/*
 * Fetches the update record, parses it under size and depth limits, and opens a popup when its
 * version differs from the running one. Start decides whether to check, StartCheck replaces any
 * running check, and the CheckForUpdates routine polls the transfer and passes the reply to Read,
 * which either logs an error, stays quiet or calls ShowPopup. The static flag carries the result
 * "already checked" across scenes.
 */
#include "game/frontend/NewUpdate.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/JsonReader.h"
#include "engine/world/World.h"

namespace hf::UpgradeSystem {

namespace {

// A record is a few lines of text: anything bigger or deeper is not one.
JsonLimits RecordLimits() {
    JsonLimits l;
    // Takes the default body limit of a request, so the parser accepts as many bytes as the
    // download may bring.
    l.maxBytes = HttpRequest{}.maxBody;
    l.maxDepth = 16;
    return l;
}

bool ReadMember(const nlohmann::json& j, const char* name, std::string& into, std::string& why) {
    const auto it = j.find(name);
    // A missing member is fine and leaves the target as it was; one that is present but not a
    // string, null included, fails the whole record.
    if (it == j.end()) return true;
    if (!it->is_string()) {
        why = std::string(name) + " is not a string";
        return false;
    }
    into = it->get<std::string>();
    return true;
}

// The popup holds a few lines: a longer description is cut, at a character, with an ellipsis.
constexpr size_t kShownDescriptionBytes = 600;

std::string Shown(const std::string& description) {
    if (description.size() <= kShownDescriptionBytes) return description;
    // UTF-8 continuation bytes have the form 10xxxxxx, and the loop steps back over them. If a
    // three-byte character starts at byte 599, byte 600 is a continuation, so the cut moves to 599
    // and the character is dropped whole.
    size_t cut = kShownDescriptionBytes;
    while (cut > 0 && (static_cast<unsigned char>(description[cut]) & 0xc0) == 0x80) --cut;
    return description.substr(0, cut) + "\u2026";
}

bool IsSuccess(long status) {
    return status >= 200 && status < 300;
}

}  // namespace

const SettingRow kJsonDataURL{"jsonDataURL",
                              SettingKind::Text,
                              "",
                              0,
                              0,
                              "http or https address of the update record; empty turns the update check off",
                              &WebAddressOrEmpty};

bool ReadGameData(std::string_view body, GameData& out, std::string& why) {
    nlohmann::json j;
    try {
        j = ParseJson(body, "update record", RecordLimits());
    } catch (const JsonError& e) {
        why = e.what();
        return false;
    }
    if (!j.is_object()) {
        why = "update record is not a JSON object";
        return false;
    }
    // Filled apart from the caller's object, so a record that fails halfway leaves `out`
    // unchanged.
    GameData d;
    if (!ReadMember(j, "Description", d.Description, why) || !ReadMember(j, "Version", d.Version, why) ||
        !ReadMember(j, "Url", d.Url, why))
        return false;
    out = std::move(d);
    return true;
}

HF_DESCRIBE(NewUpdate, b) {
    HF_FIELD(b, uiCanvas);
    HF_FIELD(b, uiNotNowButton);
    HF_FIELD(b, uiUpdateButton);
    HF_FIELD(b, uiDescriptionText);
    HF_FIELD(b, jsonDataURL);
    HF_STATIC(b, isAlreadyCheckedForUpdates);
    HF_FIELD_IN(b, latestGameData, Description);
    HF_FIELD_IN(b, latestGameData, Version);
    HF_FIELD_IN(b, latestGameData, Url);
    HF_OP_AS(b, CheckForUpdates, StartCheck);
    HF_OP(b, ShowPopup);
    HF_OP(b, HidePopup);
}

void NewUpdate::Start() {
    const std::string fromSettings = world().settings.GetString(kJsonDataURL);
    // A non-empty setting wins over the address stored with the scene; an empty one leaves that
    // address in force.
    if (!fromSettings.empty()) jsonDataURL = fromSettings;
    if (isAlreadyCheckedForUpdates) return;
    StartCheck();
}

void NewUpdate::OnDestroy() {
    // A check in flight is dropped with the flag still down: the next scene checks again.
    StopAllRoutines();
    transfer_.reset();
}

void NewUpdate::StartCheck() {
    // The routine goes first because it dereferences transfer_ each time it resumes; resetting the
    // transfer under a live routine would leave it polling a null pointer.
    StopAllRoutines();
    transfer_.reset();
    if (jsonDataURL.empty()) {
        // Having no address counts as a finished check, so later scenes do not repeat the log
        // line.
        isAlreadyCheckedForUpdates = true;
        world().log.Info("Update check skipped: no jsonDataURL is set");
        return;
    }
    StartRoutine(CheckForUpdates());
}

Routine NewUpdate::CheckForUpdates() {
    HttpRequest request;
    request.url = jsonDataURL;
    transfer_ = world().Http().Get(request);
    while (!transfer_->Done()) co_await NextFrame{};
    // Set before the reply is judged: a transport error, a bad status or a malformed record also
    // uses up this run's check.
    isAlreadyCheckedForUpdates = true;
    Read(transfer_->Reply());
    transfer_.reset();
}

void NewUpdate::Read(const HttpReply& reply) {
    Log& log = world().log;
    if (reply.transportError) return log.Error("Update check: " + reply.error);
    if (!IsSuccess(reply.status))
        return log.Error("Update check: the server replied with status " + std::to_string(reply.status));
    GameData d;
    std::string why;
    if (!ReadGameData(reply.body, d, why)) return log.Error("Update check: " + why);
    latestGameData = std::move(d);
    const std::string& version = latestGameData.Version;
    // Versions are compared as text for equality, not order: with 1.2 running, a record naming 1.1
    // opens the popup too. An empty version offers nothing.
    if (version.empty() || version == world().app.Version()) return;
    if (Text* t = uiDescriptionText.Get()) t->text = Shown(latestGameData.Description);
    ShowPopup();
}

void NewUpdate::ShowPopup() {
    if (Button* notNow = uiNotNowButton.Get()) notNow->AddListener(this, this, [this] { HidePopup(); });
    if (Button* update = uiUpdateButton.Get()) {
        // Only a web address is offered, and it goes to the opener as one argument.
        const bool offered = AppServices::IsWebAddress(latestGameData.Url);
        // Set both ways, so a button hidden for one record comes back when a later one has a
        // usable address.
        update->gameObject().SetActive(offered);
        if (offered)
            update->AddListener(this, this, [this] {
                world().app.OpenURL(latestGameData.Url);
                HidePopup();
            });
    }
    if (GameObject* canvas = uiCanvas.Get()) canvas->SetActive(true);
}

// Undoes ShowPopup: the listeners go with the canvas, so the next showing adds them afresh. The
// update button keeps the visibility it was last given.
void NewUpdate::HidePopup() {
    if (GameObject* canvas = uiCanvas.Get()) canvas->SetActive(false);
    if (Button* notNow = uiNotNowButton.Get()) notNow->RemoveListener(this, this);
    if (Button* update = uiUpdateButton.Get()) update->RemoveListener(this, this);
}

}  // namespace hf::UpgradeSystem
