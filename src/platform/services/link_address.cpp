/*
 * Accepts or refuses link addresses by scheme and characters, and rewrites store details links as
 * web pages.
 */
#include "platform/services/link_address.h"

#include <algorithm>

namespace larkspin {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool HasScheme(std::string_view address, std::string_view scheme) {
  // The strict size test refuses a bare scheme and keeps std::equal inside address. Only address
  // is lowercased, so scheme must be passed in lower case.
  return address.size() > scheme.size() &&
         std::equal(scheme.begin(), scheme.end(), address.begin(),
                    [](char want, char got) { return want == Lower(got); });
}

}  // namespace

bool IsOpenableLink(std::string_view address) {
  const bool spaced = std::any_of(address.begin(), address.end(), [](char c) {
    // Where char is signed, bytes above 0x7f would be negative and count as control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
  return !spaced && (HasScheme(address, kWebScheme) || HasScheme(address, kStoreScheme));
}

std::string WebFormOfLink(std::string_view address) {
  if (!HasScheme(address, kStoreDetailsPrefix)) return std::string(address);
  std::string page(kStoreWebDetailsPrefix);
  // Everything after the prefix is carried over unchanged, including further query parameters.
  page += address.substr(kStoreDetailsPrefix.size());
  return page;
}

std::string StoreDetailsLink(std::string_view identifier) {
  std::string link(kStoreScheme);
  link += "//details?id=";
  link += identifier;
  return link;
}

}  // namespace larkspin
