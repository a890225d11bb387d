#pragma once

#include <gif_lib.h>

#include <filesystem>

namespace antpath {

/// The width, height and number of frames of an animated GIF; zeros when giflib cannot read it.
struct GifShape {
  int width = 0, height = 0, frames = 0;
  bool operator==(const GifShape&) const = default;
};

inline GifShape ShapeOf(const std::filesystem::path& file) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
  if (gif == nullptr) return {};
  GifShape shape;
  if (DGifSlurp(gif) == GIF_OK) shape = {gif->SWidth, gif->SHeight, gif->ImageCount};
  DGifCloseFile(gif, &error);
  return shape;
}

}  // namespace antpath
