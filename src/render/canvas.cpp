#include "render/canvas.h"
