#pragma once

#include <cmath>

namespace antpath {

/// 20 x 10 with a wall from the bottom edge: x 9 to 11, y 0 to 8. Grown by the robot size 1 to
/// x 8..12, y -1..9, its lower corners fall outside the area, so start (1, 5) and goal (19, 5)
/// are joined by one route only: over (8, 9) and (12, 9), 2 * sqrt(7^2 + 4^2) + 4 long; without
/// the wall, by the straight line of 18.
constexpr const char* kWallModel =
    "[Info]\r\nrozmer [x]=20\r\nrozmer [y]=10\r\n[Prekazky]\r\nPocet=1\r\n"
    "[0]\r\nX_1:=9\r\nY_1:=0\r\nX_2:=11\r\nY_2:=8\r\n";
inline const double kOverTheWall = 2 * std::sqrt(65.0) + 4;

}  // namespace antpath
