// Reading typed records from JSON: a missing field, a null, or a value of the wrong type leaves the
// target untouched and reads as "not set"; nothing here throws.
#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rt::json {

using Json = nlohmann::json;

// Parses without throwing; none for text that is not JSON.
inline std::optional<Json> Parse(std::string_view text) {
    // A raw NUL is never JSON; the parser would stop there and take what came before.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    auto parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

template <class T>
bool ReadValue(const Json& value, T& target);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// A record type reads itself through a function found by argument-dependent lookup:
//   bool ReadRecord(const nlohmann::json& object, MyRecord& target);
template <class T>
concept Record = requires(const Json& j, T& t) {
    { ReadRecord(j, t) } -> std::convertible_to<bool>;
};
}  // namespace detail

template <class T>
bool ReadValue(const Json& value, T& target) {
    if (value.is_null()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        target = value.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                auto v = value.get<std::uint64_t>();
                if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
                target = static_cast<T>(v);
                return true;
            }
            auto v = value.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
                return false;
            target = static_cast<T>(v);
            return true;
        }
        // A whole number written as 3.0 still reads as an integer.
        if (value.is_number_float()) {
            double d = value.get<double>();
            if (!std::isfinite(d) || std::floor(d) != d) return false;
            // max()+1 is a power of two, exact as a double; max() itself may round up to it and
            // casting that is undefined.
            if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
                d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
                return false;
            target = static_cast<T>(d);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return false;
        // A double beyond the target's range has no value to narrow to: casting it is undefined.
        double d = value.get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        target = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        target = value.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        target = value;
        return true;
    } else if constexpr (detail::IsOptional<T>::value) {
        typename T::value_type inner{};
        if (!ReadValue(value, inner)) return false;
        target = std::move(inner);
        return true;
    } else if constexpr (detail::IsVector<T>::value) {
        if (!value.is_array()) return false;
        T out;
        for (const auto& element : value) {
            typename T::value_type item{};
            // Null or mistyped elements are skipped rather than failing the whole list.
            if (ReadValue(element, item)) out.push_back(std::move(item));
        }
        target = std::move(out);
        return true;
    } else if constexpr (detail::IsStringMap<T>::value) {
        if (!value.is_object()) return false;
        T out;
        for (auto it = value.begin(); it != value.end(); ++it) {
            typename T::mapped_type item{};
            if (ReadValue(it.value(), item)) out.emplace(it.key(), std::move(item));
        }
        target = std::move(out);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadValue(value, raw)) return false;
        target = static_cast<T>(raw);
        return true;
    } else if constexpr (detail::Record<T>) {
        if (!value.is_object()) return false;
        return ReadRecord(value, target);
    } else {
        static_assert(sizeof(T) == 0, "no JSON reading for this type; give it a ReadRecord function");
    }
}

// Reads object[field] into target when present, not null and of a fitting type.
template <class T>
bool Read(const Json& object, std::string_view field, T& target) {
    if (!object.is_object()) return false;
    auto it = object.find(field);
    if (it == object.end()) return false;
    return ReadValue(*it, target);
}

template <class T>
T Get(const Json& object, std::string_view field, T defaultValue) {
    Read(object, field, defaultValue);
    return defaultValue;
}

// Parses text and reads it as a record; none when either fails.
template <class T>
std::optional<T> ParseRecord(std::string_view text) {
    auto parsed = Parse(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    T record{};
    if (!ReadValue(*parsed, record)) return std::nullopt;
    return record;
}

}  // namespace rt::json
