#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "search/scene_change.h"

class tYard;

namespace antpath {

/// The changes of a watched run's scene that Ctrl+Z takes back and Ctrl+Shift+Z makes again, in
/// the order made; changes of colony settings are none of them. Each is kept with the change
/// that takes it back. A box is told by an identity of its own, not by its place, which a
/// removal or a box put back changes: a change taken back after others still finds its box.
/// The caller makes each change; the history only says which. Cycles are left at 0.
class EditHistory {
 public:
  /// A scene of `boxes` boxes, nothing changed yet.
  explicit EditHistory(size_t boxes);

  /// `change` has been made to the scene `before`: its boxes, and its start and goal as the last
  /// two nodes, as they were. Nothing taken back can be made again any longer.
  void Made(const SceneChange& change, const tYard& before);
  /// The change that takes back the last one made and not taken back; none when there is none.
  std::optional<SceneChange> UndoChange() const;
  /// The change that makes again the last one taken back; none when there is none.
  std::optional<SceneChange> RedoChange() const;
  /// The UndoChange, or the RedoChange, has been made.
  void Undone();
  void Redone();

 private:
  /// A change and the change that takes it back, their boxes told by identity.
  struct Step {
    SceneChange made, takenBack;
  };
  /// `byIdentity` with the place its box has now.
  SceneChange Placed(SceneChange byIdentity) const;
  /// The identities of the boxes after `byIdentity` has been made.
  void Follow(const SceneChange& byIdentity);

  std::vector<uint32_t> identities;  ///< of every box now, by its place
  uint32_t nextIdentity;
  std::vector<Step> done, undone;
};

}  // namespace antpath
