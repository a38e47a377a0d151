// ChessUtils: unix time, identifiers and device helpers.
#include "core/ChessUtils_Text.h"

#include "runtime/Debug.h"
#include "runtime/SceneObject.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/input/Handheld.h"
#include "runtime/ui/RectTransform.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>

namespace ChessUtils {

namespace {
// Guards wallClock, which one thread may replace while another reads the time.
std::mutex clockMutex;
std::function<DateTime()> wallClock;

// Seconds of 0001-01-01 and 9999-12-31 relative to the epoch: the span a date can hold.
constexpr double kMinUnixSeconds = -62135596800.0;
constexpr double kMaxUnixSeconds = 253402300799.0;
}  // namespace

void SetWallClock(std::function<DateTime()> clock) {
    std::lock_guard lock(clockMutex);
    wallClock = std::move(clock);
}

DateTime Now() {
    {
        std::lock_guard lock(clockMutex);
        // The clock function runs with the lock held, so it must not call Now or SetWallClock
        // itself.
        if (wallClock) return wallClock();
    }
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

double GetUnixTimestamp() {
    // Dividing by 1000.0 keeps the fraction for the rounding step: 2500 ms gives 2 and 3500 ms
    // gives 4.
    const double seconds = static_cast<double>(Now().time_since_epoch().count()) / 1000.0;
    return std::nearbyint(seconds);  // the default rounding mode sends halves to the even neighbour
}

DateTime UnixTimestampToDateTime(double unixTimeStamp) {
    // NaN fails both range comparisons, so it needs the isfinite test. The range also keeps the
    // product below well within 64 bits.
    if (!std::isfinite(unixTimeStamp) || unixTimeStamp < kMinUnixSeconds || unixTimeStamp > kMaxUnixSeconds)
        return DateTime{};
    return DateTime{std::chrono::milliseconds(std::llround(unixTimeStamp * 1000.0))};
}

std::string GenerateUUID() {
    std::random_device device;
    unsigned char bytes[16];
    // Each 32-bit word from the device fills four bytes, lowest byte first.
    for (int i = 0; i < 16; i += 4) {
        const unsigned int word = device();
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    // Only the high four bits change, so 0xAB becomes 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10, so the first digit of the fourth group is 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // 32 hex digits, four dashes and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

bool IsTV(Game::Platform platform) {
    return platform == Game::Platform::ANDROID_TV || platform == Game::Platform::AMAZON_TV ||
           platform == Game::Platform::TVOS;
}

// A tolerance of 0 makes even equal values compare false, as does a NaN on either side.
bool IsEqual(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }

void PlayNotification() {
    if (rt::AudioMixer::GetMasterVolume() <= 0.0f) {
        if (Game::IsDeveloperMode()) rt::Debug::Log("PlayNotification(): phone muted, skipping");
        return;
    }
    rt::Handheld::Vibrate();
}

void SetRectTransformAnchors(rt::RectTransform* rect, float top, float right, float bottom, float left) {
    if (!rect) return;
    rect->SetOffsetMin({left, bottom});
    // Offsets grow to the right and upwards, so the insets at the right and top edges are negated:
    // 10 on all sides gives (10, 10) and (-10, -10).
    rect->SetOffsetMax({-right, -top});
}

void SetRectTransformHorizontalAnchors(rt::RectTransform* rect, float left, float right) {
    if (!rect) return;
    // The current y is read back and written again, since an offset is set as a pair.
    rect->SetOffsetMin({left, rect->offsetMin().y});
    rect->SetOffsetMax({-right, rect->offsetMax().y});
}

std::vector<rt::SceneObject*> FindChildObjectsWithTag(const rt::SceneObject* parent, const std::string& tag) {
    std::vector<rt::SceneObject*> actors;
    GetChildObject(parent, tag, actors);
    return actors;
}

// Appends to actors without clearing it, which lets the recursion gather everything in one list. A
// null parent adds nothing.
void GetChildObject(const rt::SceneObject* parent, const std::string& tag, std::vector<rt::SceneObject*>& actors) {
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        rt::SceneObject* child = parent->GetChild(i);
        if (!child) continue;
        // The child is added before its own children are visited, which gives the pre-order. A
        // match does not stop the descent.
        if (child->CompareTag(tag)) actors.push_back(child);
        if (child->ChildCount() > 0) GetChildObject(child, tag, actors);
    }
}

}  // namespace ChessUtils
