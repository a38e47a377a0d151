// Typed reading of server records from JSON: a missing key or a null leaves the field's
// default, unknown keys are ignored, and a value of the wrong type or range fails the record.
#pragma once

#include <nlohmann/json.hpp>

#include "runtime/Debug.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class RecordReader {
public:
    // A reader over something that is not an object fails at once.
    explicit RecordReader(const nlohmann::json& json) : json_(json), ok_(json.is_object()) {}

    bool ok() const { return ok_; }
    void Fail() { ok_ = false; }

    template <class T>
    RecordReader& operator()(const char* key, T& field) {
        if (!ok_) return *this;
        auto it = json_.find(key);
        if (it == json_.end() || it->is_null()) return *this;
        if (!ReadValue(*it, field)) ok_ = false;
        return *this;
    }

    // A nested record or list of records, read by fn(const json&, T&) -> bool.
    template <class T, class Fn>
    RecordReader& Record(const char* key, std::optional<T>& field, Fn fn) {
        if (!ok_) return *this;
        auto it = json_.find(key);
        if (it == json_.end() || it->is_null()) return *this;
        T value{};
        if (!fn(*it, value)) {
            ok_ = false;
            return *this;
        }
        field = std::move(value);
        return *this;
    }
    template <class T, class Fn>
    RecordReader& Record(const char* key, T& field, Fn fn) {
        if (!ok_) return *this;
        auto it = json_.find(key);
        if (it == json_.end() || it->is_null()) return *this;
        if (!fn(*it, field)) ok_ = false;
        return *this;
    }
    template <class T, class Fn>
    RecordReader& RecordList(const char* key, std::vector<T>& field, Fn fn) {
        if (!ok_) return *this;
        auto it = json_.find(key);
        if (it == json_.end() || it->is_null()) return *this;
        if (!it->is_array()) {
            ok_ = false;
            return *this;
        }
        std::vector<T> values;
        for (const auto& element : *it) {
            if (element.is_null()) continue;  // a hole in a list of records holds nothing
            T value{};
            if (!fn(element, value)) {
                ok_ = false;
                return *this;
            }
            values.push_back(std::move(value));
        }
        field = std::move(values);
        return *this;
    }

    static bool ReadValue(const nlohmann::json& v, bool& out) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    }
    static bool ReadValue(const nlohmann::json& v, std::string& out) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    }
    static bool ReadValue(const nlohmann::json& v, double& out) {
        if (!v.is_number()) return false;
        out = v.get<double>();
        return true;
    }
    static bool ReadValue(const nlohmann::json& v, float& out) {
        double d;
        if (!ReadValue(v, d)) return false;
        out = static_cast<float>(d);
        return true;
    }
    // A one-character string.
    static bool ReadValue(const nlohmann::json& v, char& out) {
        if (!v.is_string()) return false;
        const auto& s = v.get_ref<const std::string&>();
        if (s.size() != 1) return false;
        out = s[0];
        return true;
    }
    // Whole numbers in range; 3.0 counts as 3, 3.5 does not.
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    static bool ReadValue(const nlohmann::json& v, T& out) {
        if (v.is_number_integer()) {
            if (v.is_number_unsigned()) {
                const auto u = v.get<uint64_t>();
                if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
                out = static_cast<T>(u);
                return true;
            }
            const auto i = v.get<int64_t>();
            if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                i > static_cast<int64_t>(std::numeric_limits<T>::max()))
                return false;
            out = static_cast<T>(i);
            return true;
        }
        if (v.is_number_float()) {
            const double d = v.get<double>();
            if (!std::isfinite(d) || std::trunc(d) != d) return false;
            // The upper bound is exclusive: a 64-bit maximum rounds up to 2^63 as a double, and
            // converting that back overflows.
            if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
                d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
                return false;
            out = static_cast<T>(d);
            return true;
        }
        return false;
    }
    // Enumerations travel as their number; values without a name are kept as they come.
    template <class T>
        requires std::is_enum_v<T>
    static bool ReadValue(const nlohmann::json& v, T& out) {
        std::underlying_type_t<T> raw{};
        if (!ReadValue(v, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    }
    template <class T>
    static bool ReadValue(const nlohmann::json& v, std::optional<T>& out) {
        T value{};
        if (!ReadValue(v, value)) return false;
        out = std::move(value);
        return true;
    }
    template <class T>
    static bool ReadValue(const nlohmann::json& v, std::vector<T>& out) {
        if (!v.is_array()) return false;
        std::vector<T> values;
        for (const auto& element : v) {
            T value{};
            if (element.is_null() || !ReadValue(element, value)) return false;
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    }

private:
    const nlohmann::json& json_;
    bool ok_;
};

// A server list of records: a malformed entry is logged and skipped so the rest of the list stands.
template <class Record>
std::vector<Record> ReadRecordList(const nlohmann::json& array, const char* recordName) {
    std::vector<Record> records;
    if (!array.is_array()) return records;
    for (size_t i = 0; i < array.size(); ++i) {
        auto record = Record::FromJSON(array[i]);
        if (record) {
            records.push_back(std::move(*record));
        } else {
            rt::Debug::LogError(std::string(recordName) + ": skipping malformed entry " + std::to_string(i));
        }
    }
    return records;
}
