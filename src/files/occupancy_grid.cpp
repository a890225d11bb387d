/*
 * Builds a grid of free and blocked cells from a YAML description and the picture it names. The
 * YAML is read and checked in full first, giving a Settings value; the picture's path comes from
 * it, the picture is decoded to 32-bit pixels, and each pixel's mean is then compared with the
 * free threshold. Rows keep the picture's order, top first, although the origin belongs to the
 * lower-left corner, so a conversion to metres has to turn y over.
 */
#include "files/occupancy_grid.h"

#include <yaml-cpp/yaml.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cmath>
#include <optional>
#include <string>

#include "files/bounded_file.h"
#include "files/map_limits.h"
#include "platform/app_error.h"
#include "platform/number_text.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

// Trinary and scale give the same cells here, since the grid only asks whether a cell is free; raw
// alone changes how a pixel is read.
enum class Mode { kTrinary, kScale, kRaw };

struct Placement {
  double metresPerCell = 1, originX = 0, originY = 0;
};

// The occupied threshold serves only to check that the free one lies below it; the cells are
// decided by the free one alone.
struct Settings {
  std::string image;
  Placement world;
  bool negate = false;
  double occupied = 0, free = 0;
  Mode mode = Mode::kTrinary;
};

// Typed reads of the root mapping that refuse at the position of the offending node. Root and name
// are references, so both must outlive the object.
class YamlOf {
 public:
  YamlOf(const YAML::Node& root, const std::string& file) : root(root), file(file) {}

  [[noreturn]] void Refuse(const YAML::Mark& mark, const std::string& what) const {
    // A null mark carries no position, so the message then names only the file. Other marks count
    // from 0, hence the + 1 below.
    if (mark.is_null()) throw AppError("Mapa obsazenosti " + file + ": " + what);
    throw AppError("Mapa obsazenosti " + file + ", řádek " + FormatWhole(mark.line + 1) +
                   ", sloupec " + FormatWhole(mark.column + 1) + ": " + what);
  }

  YAML::Node Key(const char* key) const {
    const YAML::Node node = root[key];
    if (!node) Refuse(root.Mark(), std::string("chybí klíč '") + key + "'");
    return node;
  }

  std::string Scalar(const YAML::Node& node, const char* key) const {
    if (!node.IsScalar()) Refuse(node.Mark(), std::string("'") + key + "' musí být jedna hodnota");
    return node.Scalar();
  }

  // The test for finite numbers matters to the callers: a NaN compares false with every bound and
  // would slip through their range checks.
  double Real(const YAML::Node& node, const char* key) const {
    const std::string text = Scalar(node, key);
    const std::optional<double> value = ParseReal(text, ".");
    if (!value || !std::isfinite(*value))
      Refuse(node.Mark(),
             std::string("'") + key + "' musí být číslo s desetinnou tečkou, ne '" + text + "'");
    return *value;
  }

  double Fraction(const char* key) const {
    const YAML::Node node = Key(key);
    const double value = Real(node, key);
    if (value < 0 || value > 1)
      Refuse(node.Mark(), std::string("'") + key + "' musí ležet mezi 0 a 1");
    return value;
  }

  const YAML::Node& root;
  const std::string& file;
};

Placement WorldOf(const YamlOf& yaml) {
  const YAML::Node resolution = yaml.Key("resolution");
  Placement world;
  world.metresPerCell = yaml.Real(resolution, "resolution");
  if (world.metresPerCell <= 0) yaml.Refuse(resolution.Mark(), "'resolution' musí být kladné");
  const YAML::Node origin = yaml.Key("origin");
  // The length is checked before the three elements are read. The angle must equal 0 exactly, so
  // 0.0 passes and 0.01 is refused.
  if (!origin.IsSequence() || origin.size() != 3)
    yaml.Refuse(origin.Mark(), "'origin' musí být [x, y, úhel]");
  world.originX = yaml.Real(origin[0], "origin");
  world.originY = yaml.Real(origin[1], "origin");
  if (yaml.Real(origin[2], "origin") != 0)
    yaml.Refuse(origin[2].Mark(), "otočenou mapu (úhel v 'origin' jiný než 0) nelze číst");
  return world;
}

// Compares the scalar's text, so other spellings such as 'True' are refused. No return follows the
// last refusal because Refuse never returns.
bool NegateOf(const YamlOf& yaml) {
  const YAML::Node node = yaml.Key("negate");
  const std::string text = yaml.Scalar(node, "negate");
  if (text == "0" || text == "false") return false;
  if (text == "1" || text == "true") return true;
  yaml.Refuse(node.Mark(), "'negate' musí být 0 nebo 1, ne '" + text + "'");
}

Mode ModeOf(const YamlOf& yaml) {
  // Looked up directly, since Key would refuse a file without this optional key.
  const YAML::Node node = yaml.root["mode"];
  if (!node) return Mode::kTrinary;
  const std::string text = yaml.Scalar(node, "mode");
  if (text == "trinary") return Mode::kTrinary;
  if (text == "scale") return Mode::kScale;
  if (text == "raw") return Mode::kRaw;
  yaml.Refuse(node.Mark(), "'mode' musí být trinary, scale nebo raw, ne '" + text + "'");
}

Settings SettingsOf(const YamlOf& yaml) {
  if (!yaml.root.IsMap()) yaml.Refuse(yaml.root.Mark(), "soubor není mapování klíčů YAML");
  Settings settings;
  settings.image = yaml.Scalar(yaml.Key("image"), "image");
  settings.world = WorldOf(yaml);
  settings.negate = NegateOf(yaml);
  settings.occupied = yaml.Fraction("occupied_thresh");
  settings.free = yaml.Fraction("free_thresh");
  // Equal thresholds are refused as well.
  if (settings.free >= settings.occupied)
    yaml.Refuse(yaml.root["free_thresh"].Mark(),
                "'free_thresh' musí být menší než "
                "'occupied_thresh'");
  settings.mode = ModeOf(yaml);
  return settings;
}

Settings ReadSettings(const fs::path& yamlFile) {
  const std::string file = yamlFile.string();
  const std::string text = ReadBoundedFile(yamlFile, kOccupancyYamlLimit);
  try {
    const YAML::Node root = YAML::Load(text);
    return SettingsOf(YamlOf(root, file));
  } catch (const YAML::Exception& error) {
    // The parser's own error gets the same message form as a wrong value. The empty node only
    // fills the constructor; it lives until the end of this expression, and Refuse does not use
    // it.
    YamlOf(YAML::Node(), file).Refuse(error.mark, "chybný zápis YAML (" + error.msg + ")");
  }
}

[[noreturn]] void RefuseImage(const fs::path& image, const std::string& what) {
  throw AppError("Obrázek mapy obsazenosti " + image.string() + ": " + what);
}

QImage ReadImage(const fs::path& image) {
  const std::string bytes = ReadBoundedFile(image, kMapFileLimit);
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The size is asked before the pixels are decoded, so a picture over the limit is refused
  // without being decoded. A format that cannot tell its size in advance gives an invalid one and
  // is refused too.
  const QSize size = reader.size();
  if (!size.isValid()) RefuseImage(image, "není to obrázek, který lze přečíst");
  if (size.width() < 1 || size.height() < 1 || size.width() > kMaxMapSide ||
      size.height() > kMaxMapSide)
    RefuseImage(image, "rozměr " + FormatWhole(size.width()) + " x " + FormatWhole(size.height()) +
                           " pixelů, nejvýše " + FormatWhole(kMaxMapSide) + " na stranu");
  const QImage picture = reader.read();
  if (picture.isNull())
    RefuseImage(image, "nelze přečíst (" + reader.errorString().toStdString() + ")");
  // The limits were tested on the announced size, so they hold for the decoded picture only if
  // both agree.
  if (picture.size() != size) RefuseImage(image, "rozměr obrázku se při čtení změnil");
  // ReadOccupancyGrid reads the rows as QRgb, which needs this format of 32 bits a pixel.
  return picture.convertToFormat(QImage::Format_RGB32);
}

// With a free threshold of 0.196 and no negation, value 206 gives 49 / 255 = 0.192 and is free,
// while 205 gives 50 / 255 = 0.19608 and is blocked. In raw mode values from 101 up are blocked
// whatever the threshold, and negate has no effect.
bool Free(const Settings& settings, int value) {
  if (settings.mode == Mode::kRaw) return value <= 100 && value / 100.0 < settings.free;
  const double occupancy = settings.negate ? value / 255.0 : (255 - value) / 255.0;
  return occupancy < settings.free;
}

}  // namespace

OccupancyGrid ReadOccupancyGrid(const fs::path& yamlFile) {
  const Settings settings = ReadSettings(yamlFile);
  // A relative image path starts at the YAML file's folder, not at the working folder; an absolute
  // one replaces that folder, as the path operator does.
  const fs::path imageFile = yamlFile.parent_path() / fs::path(settings.image);
  const QImage picture = ReadImage(imageFile);
  OccupancyGrid grid;
  grid.metresPerCell = settings.world.metresPerCell;
  grid.originX = settings.world.originX;
  grid.originY = settings.world.originY;
  grid.cells.width = picture.width();
  grid.cells.height = picture.height();
  grid.cells.blocked.reserve(static_cast<size_t>(picture.width()) *
                             static_cast<size_t>(picture.height()));
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      // The integer division rounds the mean down: 255, 255, 254 gives 254.
      const int value = (qRed(row[x]) + qGreen(row[x]) + qBlue(row[x])) / 3;
      grid.cells.blocked.push_back(Free(settings, value) ? 0 : 1);
    }
  }
  return grid;
}

}  // namespace antpath
