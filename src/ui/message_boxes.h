#pragma once

class QWidget;

/// Routes the modal boxes of platform/dialogs.h to Qt message boxes titled "antpath", centred
/// on `owner` (which must outlive the handler, or be null).
void InstallMessageBoxes(QWidget* owner);
