#pragma once

// tAntarium joins the colony loop to the drawing and the records, so it lives above them.
#include "app/antarium.h"
