#pragma once

#include <string>

class QImage;

namespace antpath {

/// The picture as a baseline JPEG of quality 90: 24-bit RGB, sequential. Raises std::bad_alloc
/// when memory runs out, AppError when the encoder fails otherwise.
std::string EncodeJpeg(const QImage& picture);

}  // namespace antpath
