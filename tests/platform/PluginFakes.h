// Recording fakes of the Android plug-ins for the bridge tests.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Plugins.h"

namespace fakes {

// Every call as "Method(arg, arg)"; answers are sent by the test through rt::JavaBridge.
class CallLog {
public:
    // Locked because a bridge may call its plug-in from a thread other than the one reading the
    // log.
    void Add(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    // Returns a copy, so a caller can compare or edit it while further calls are recorded.
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Matches at the start of an entry only, so a short prefix also counts longer names: "Init"
    // would match "InitCastButton(...)".
    int Count(const std::string& prefix) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& c : calls_)
            if (c.rfind(prefix, 0) == 0) ++n;
        return n;
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

class AdMob : public plugins::AdMobMain, public CallLog {
public:
    void Init() override { Add("Init()"); }
    void SetTestDeviceIds(const std::vector<std::string>& ids) override {
        std::string joined;
        // The comma is added only once something has been joined, so A1 and B2 give "A1,B2" with
        // no leading comma.
        for (auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
        Add("SetTestDeviceIds([" + joined + "])");
    }
    void LoadInterstitialAd(const std::string& adUnitId) override { Add("LoadInterstitialAd(" + adUnitId + ")"); }
    void ShowInterstitialAd() override { Add("ShowInterstitialAd()"); }
};

class ChromeCast : public plugins::ChromeCastMain, public CallLog {
public:
    void InitCastButton(const std::string& appId, const std::string& ns) override {
        Add("InitCastButton(" + appId + ", " + ns + ")");
    }
    // Recorded without a method name, so tests can compare entries directly with the JSON they
    // expect.
    void SendCastMessage(const std::string& message) override { Add(message); }
};

class SignIn : public plugins::SignInWithGoogleMain, public CallLog {
public:
    // Leaves the client id out of the record, so tests count this call by its name.
    void Init(const std::string&) override { Add("Init"); }
    void StartSignInActivity(rt::JavaContext, std::shared_ptr<plugins::IStartSignInActivityCallback> cb) override {
        Add("StartSignInActivity");
        // Stored instead of answered, so the test decides when the reply comes and on which
        // thread.
        callback = cb;
    }
    std::shared_ptr<plugins::IStartSignInActivityCallback> callback;
};

class FileChooser : public plugins::SelectFileDialogMain, public CallLog {
public:
    void StartFileChooserActiviy(rt::JavaContext, std::shared_ptr<plugins::IFileChooserCallback> cb) override {
        Add("StartFileChooserActiviy");
        callback = cb;
    }
    // Gives a fixed answer for any URI. Tests can check that it is passed through, but not how
    // content is read.
    std::optional<std::string> GetContentData(rt::JavaContext, const std::string& uri) override {
        Add("GetContentData(" + uri + ")");
        return "AAAA";
    }
    std::optional<std::string> GetContentType(rt::JavaContext, const std::string& uri) override {
        Add("GetContentType(" + uri + ")");
        return "image/png";
    }
    // Null until the chooser has been started, so tests check it before use.
    std::shared_ptr<plugins::IFileChooserCallback> callback;
};

}  // namespace fakes
