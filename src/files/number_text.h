#pragma once

// The number texts live with the reading routines in the platform layer.
#include "platform/number_text.h"
