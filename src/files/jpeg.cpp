#include "files/jpeg.h"
