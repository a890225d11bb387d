#pragma once

#include <string>

class QImage;

namespace antpath {

/// The picture as a baseline JPEG of quality 90: 24-bit RGB, sequential. Raises AppError when
/// the encoder fails.
std::string EncodeJpeg(const QImage& picture);

}  // namespace antpath
