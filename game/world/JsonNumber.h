#pragma once
// Numbers read from JSON into record fields, checked: an int field takes a number whose value
// fits an int (a fraction is cut towards zero, as a cast would), a float field a finite number
// within the float range. A boolean, text or a value that does not fit fails the read with a
// nlohmann::json exception, which a save-file reader treats as a corrupt file; without the check
// 3000000000 would wrap to a negative count and 1e300 would be an undefined conversion.

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace json_record {

[[noreturn]] inline void ThrowUnfitNumber(const nlohmann::json& j, const std::string& what) {
  throw nlohmann::json::out_of_range::create(406, what, &j);
}

inline void RequireNumber(const nlohmann::json& j, const char* kind) {
  if (!j.is_number()) {
    throw nlohmann::json::type_error::create(302, std::string(kind) + " must be a number, not " + j.type_name(), &j);
  }
}

template <class Int>
Int CheckedInteger(const nlohmann::json& j) {
  RequireNumber(j, "an integer");
  using Limits = std::numeric_limits<Int>;
  if (j.is_number_unsigned()) {
    const auto value = j.get<nlohmann::json::number_unsigned_t>();
    if (value > static_cast<std::make_unsigned_t<Int>>(Limits::max()))
      ThrowUnfitNumber(j, "integer " + std::to_string(value) + " does not fit");
    return static_cast<Int>(value);
  }
  if (j.is_number_integer()) {
    const auto value = j.get<nlohmann::json::number_integer_t>();
    if (value < Limits::min() || value > Limits::max())
      ThrowUnfitNumber(j, "integer " + std::to_string(value) + " does not fit");
    return static_cast<Int>(value);
  }
  const double value = std::trunc(j.get<double>());
  if (!(value >= static_cast<double>(Limits::min()) && value <= static_cast<double>(Limits::max())))
    ThrowUnfitNumber(j, "number " + j.dump() + " does not fit an integer");
  return static_cast<Int>(value);
}

template <class Float>
Float CheckedFloat(const nlohmann::json& j) {
  RequireNumber(j, "a decimal");
  const double value = j.get<double>();
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<Float>::max()))
    ThrowUnfitNumber(j, "number " + j.dump() + " does not fit");
  return static_cast<Float>(value);
}

// The value as T: checked as above for integers (other than bool) and floating-point types, by
// the JSON library for everything else.
template <class T>
T CheckedValue(const nlohmann::json& j) {
  if constexpr (std::is_same_v<T, bool>) {
    return j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    return CheckedInteger<T>(j);
  } else if constexpr (std::is_floating_point_v<T>) {
    return CheckedFloat<T>(j);
  } else {
    return j.get<T>();
  }
}

}  // namespace json_record
