#pragma once

namespace antpath {

/// Makes a write to a pipe or socket that nobody reads any more fail instead of ending the
/// program. Such a write would otherwise end it through SIGPIPE, without a word: a Qt warning
/// on a standard error whose reader has gone, or the X connection when the server goes away,
/// where Qt would say so. Called before the application object, which may warn at once.
void IgnoreBrokenPipes();

/// Qt's classic Windows style for every widget and box of the application: it draws a group
/// box's title on its frame line, as the window's layout expects.
void UseClassicStyle();

}  // namespace antpath
