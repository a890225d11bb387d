#pragma once

#include <QImage>
#include <string_view>

namespace antpath {

/// The picture of JPEG bytes in Format_RGB888, or a null image when libjpeg cannot read them.
QImage DecodeJpeg(std::string_view bytes);

}  // namespace antpath
