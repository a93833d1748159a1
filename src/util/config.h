#pragma once

namespace plumaris {

inline constexpr const char* APP_NAME = "Plumaris";
inline constexpr const char* WINDOW_TITLE = APP_NAME;
// Default size of the main window, width x height in pixels.
inline constexpr const char* WINDOW_SIZE = "1180x760";
inline constexpr int WINDOW_WIDTH = 1180;
inline constexpr int WINDOW_HEIGHT = 760;

}  // namespace plumaris
