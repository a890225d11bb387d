#pragma once

#include <QToolBar>
#include <filesystem>

class QLabel;
class QToolButton;

namespace antpath {

/// The bar above the panels that offers the last set-up file and tells why a set-up file was
/// refused. It asks nothing and waits for nothing: what it shows stays until it is used or closed.
class SetupBar : public QToolBar {
  Q_OBJECT

 public:
  explicit SetupBar(QWidget* parent = nullptr);

  /// Shows the button that opens the file.
  void Offer(const std::filesystem::path& file);
  /// Shows the message in red; an empty one hides it.
  void ShowRefusal(const std::string& message);
  /// Hides the bar and what it shows.
  void Dismiss();

 signals:
  void openRequested(const std::filesystem::path& file);

 private:
  std::filesystem::path offered;
  QToolButton* openLast = nullptr;
  QAction* openLastAction = nullptr;
  QLabel* refusal = nullptr;
  QAction* refusalAction = nullptr;
};

}  // namespace antpath
