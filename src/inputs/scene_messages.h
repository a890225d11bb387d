#pragma once

namespace antpath {

// The window's messages about where the start, the goal and the obstacles may lie, which every
// other check of a scene shows as well.

constexpr const char* kStartGoalOutOfRange =
    "Zkontrolujte zadane hodnoty, startovni nebo cilovy bod mimo rozsah";
constexpr const char* kStartGoalSame = "Startovní a cílový bod se musí lišit";
constexpr const char* kStartGoalInBlock =
    "Startovní nebo cílový bod nesmí být uvnitř přákážky, zkontrolujte zadané parametry.";
constexpr const char* kBlockOutsideModel =
    "Překážka nesmí ležet mimo model, zkontrolujte zadané parametry.";

}  // namespace antpath
