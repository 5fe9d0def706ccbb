#pragma once
// The addresses the game may hand to the platform: web pages over "https:", and pages of the
// platform's store, written with the store's own scheme "appstore:". An application's details
// page in the store is "appstore://details?id=<identifier>". Schemes compare without regard to
// case; an address with nothing after its scheme, or with a space or control character
// anywhere, is no address at all.

#include <string>
#include <string_view>

namespace larkspin {

inline constexpr std::string_view kWebScheme = "https:";
inline constexpr std::string_view kStoreScheme = "appstore:";
inline constexpr std::string_view kStoreDetailsPrefix = "appstore://details?id=";
inline constexpr std::string_view kStoreWebDetailsPrefix = "https://play.google.com/store/apps/details?id=";

bool IsOpenableLink(std::string_view address);
// The store's details page of the application `identifier`.
std::string StoreDetailsLink(std::string_view identifier);
// A desktop has no handler for "appstore:": a details page becomes the store's web page of the
// same application, over https. Every other address comes back as it is.
std::string WebFormOfLink(std::string_view address);

}  // namespace larkspin
