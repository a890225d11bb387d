/*
 * Encodes pictures as a looping GIF through giflib and hands the bytes to a sink in pieces. The
 * constructor writes the header, the colour map and the loop extension, each Add appends one frame
 * row by row through the palette's lookup table, and Finish closes the encoding. giflib writes
 * into `piece` through AppendBytes, and the sink is called between giflib's calls. Without Finish
 * the bytes still in `piece` never reach the sink.
 */
#include "study/pictures/gif_animation.h"

#include <gif_lib.h>

#include <cassert>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/app_error.h"

namespace antpath {

namespace {

int SquaredDistance(QRgb a, QRgb b) {
  const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
  return r * r + g * g + bl * bl;
}

/// The colour in the middle of a 15-bit colour's cell.
QRgb CellCentre(uint32_t cell) {
  const auto channel = [cell](int shift) {
    // The 3 low bits are lost in a cell, and | 4 puts the value in its middle: 10 stands for 80 to
    // 87 and gives 84.
    return static_cast<int>((cell >> shift & 31) << 3 | 4);
  };
  return qRgb(channel(10), channel(5), channel(0));
}

uint32_t CellOf(QRgb colour) {
  return static_cast<uint32_t>((qRed(colour) >> 3) << 10 | (qGreen(colour) >> 3) << 5 |
                               qBlue(colour) >> 3);
}

void Check(int result, const char* what) {
  if (result == GIF_ERROR) throw AppError(std::string("Animaci GIF nelze zapsat: ") + what);
}

int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
  // Returning the full length tells giflib that the write succeeded.
  return length;
}

}  // namespace

GifPalette::GifPalette(std::vector<QRgb> colours) : colours(std::move(colours)), nearest(1 << 15) {
  assert(!this->colours.empty() && this->colours.size() <= 256);
  for (uint32_t cell = 0; cell < nearest.size(); ++cell) {
    const QRgb centre = CellCentre(cell);
    int best = std::numeric_limits<int>::max();
    for (size_t i = 0; i < this->colours.size(); ++i) {
      const int distance = SquaredDistance(centre, this->colours[i]);
      // On a tie the lower index stays, as only a smaller distance replaces it.
      if (distance < best) {
        best = distance;
        nearest[cell] = static_cast<uint8_t>(i);
      }
    }
  }
  // Every colour of the palette stays itself, the first of those that share a cell.
  for (size_t i = this->colours.size(); i-- > 0;)
    nearest[CellOf(this->colours[i])] = static_cast<uint8_t>(i);
}

/// giflib's encoder writing into the animation's piece, and its colour map.
struct GifAnimation::Encoder {
  GifFileType* gif = nullptr;
  ColorMapObject* colourMap = nullptr;
  // Closing writes the GIF's trailer through AppendBytes, so `piece` must still exist then:
  // `encoder` is declared after it and is therefore destroyed first, also when the constructor
  // throws.
  ~Encoder() {
    if (gif != nullptr) EGifCloseFile(gif, nullptr);
    GifFreeMapObject(colourMap);
  }
};

GifAnimation::GifAnimation(QSize size, GifPalette palette, ByteSink sink)
    : size(size),
      palette(std::move(palette)),
      sink(std::move(sink)),
      encoder(std::make_unique<Encoder>()) {
  int error = 0;
  // giflib writes into the piece alone: the sink may raise, which must not cross giflib.
  encoder->gif = EGifOpen(&piece, AppendBytes, &error);
  if (encoder->gif == nullptr) throw AppError("Animaci GIF nelze začít");
  // True selects GIF89a, the version that has the extensions written below.
  EGifSetGifVersion(encoder->gif, true);
  // The colour map holds a power of two of entries; the unused ones stay black.
  int entries = 2;
  while (entries < static_cast<int>(this->palette.Colours().size())) entries *= 2;
  // 40 colours, for example, get a map of 64 entries.
  encoder->colourMap = GifMakeMapObject(entries, nullptr);
  for (size_t i = 0; i < this->palette.Colours().size(); ++i) {
    const QRgb colour = this->palette.Colours()[i];
    encoder->colourMap->Colors[i] = {static_cast<GifByteType>(qRed(colour)),
                                     static_cast<GifByteType>(qGreen(colour)),
                                     static_cast<GifByteType>(qBlue(colour))};
  }
  Check(EGifPutScreenDesc(encoder->gif, size.width(), size.height(), 8, 0, encoder->colourMap),
        "hlavička");
  // NETSCAPE2.0: the frames play in a loop, for ever.
  Check(EGifPutExtensionLeader(encoder->gif, APPLICATION_EXT_FUNC_CODE), "smyčka");
  Check(EGifPutExtensionBlock(encoder->gif, 11, "NETSCAPE2.0"), "smyčka");
  // The block's identifier 1, then the loop count in two bytes, low byte first, where 0 means
  // without end.
  const GifByteType loop[3] = {1, 0, 0};
  Check(EGifPutExtensionBlock(encoder->gif, 3, loop), "smyčka");
  Check(EGifPutExtensionTrailer(encoder->gif), "smyčka");
}

// Defined here, where Encoder is a complete type, as unique_ptr needs to delete it.
GifAnimation::~GifAnimation() = default;

void GifAnimation::Add(const QImage& frame, uint16_t delayCs) {
  assert(encoder && frame.size() == size);
  GraphicsControlBlock control{};
  // A frame may stay standing, since the next one covers the whole picture.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = delayCs;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  Check(EGifPutExtension(encoder->gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
        "zpoždění snímku");
  Check(EGifPutImageDesc(encoder->gif, 0, 0, size.width(), size.height(), false, nullptr),
        "snímek");
  // In this format a row can be read as an array of QRgb, whatever format the frame came in.
  const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
  std::vector<GifPixelType> line(static_cast<size_t>(size.width()));
  for (int y = 0; y < size.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < size.width(); ++x) line[static_cast<size_t>(x)] = palette.IndexOf(row[x]);
    Check(EGifPutLine(encoder->gif, line.data(), size.width()), "snímek");
    // Checking after each row keeps the piece from growing to a whole frame.
    PassOnFullPiece();
  }
}

void GifAnimation::Finish() {
  assert(encoder);
  // The pointer leaves the encoder before the file is closed, so ~Encoder cannot close it again,
  // even when the next check throws.
  GifFileType* gif = std::exchange(encoder->gif, nullptr);
  int error = 0;
  if (EGifCloseFile(gif, &error) == GIF_ERROR) throw AppError("Animaci GIF nelze dokončit");
  encoder.reset();
  // Closing has just added the trailer to the piece, so the last piece goes out after it, however
  // short it is.
  sink(piece);
  piece.clear();
}

void GifAnimation::PassOnFullPiece() {
  if (piece.size() < kGifPieceBytes) return;
  sink(piece);
  piece.clear();
}

}  // namespace antpath
