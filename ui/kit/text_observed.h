// Whether a check of the screen's texts is listening (see setTextObserver in text.h): painting that
// would render a widget twice renders it once while it is.
#pragma once

namespace kit {

bool textsObserved();

} // namespace kit
