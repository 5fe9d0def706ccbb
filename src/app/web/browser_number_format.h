#pragma once
// The cash counter groups its digits the player's way. The web build's C library has no
// locales, so the grouping and separators are asked of the browser (Intl.NumberFormat, in the
// language the browser names first) and set as the program's locale.

namespace larkspin {

void UseBrowserNumberFormat();

}  // namespace larkspin
