#pragma once
// Names of an enumeration's values as designers write them in scene files. An enumeration used
// as a designer field specialises EnumNames next to its declaration.

#include <cstdint>
#include <span>
#include <string_view>

namespace larkspin {

template <class E>
struct EnumEntry {
  std::string_view name;
  E value;
};

template <class E>
struct EnumNames;  // static std::span<const EnumEntry<E>> Entries(); static constexpr name

}  // namespace larkspin
