#pragma once

class QWidget;

namespace antpath {

/// Gives every control under `root` whose object name has a tip its Czech tooltip: what the
/// control sets and what that does in the colony or the study.
void GiveTips(QWidget* root);

}  // namespace antpath
