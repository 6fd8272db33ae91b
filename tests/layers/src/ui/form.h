#pragma once
// Allowed: the kit uses the base and the system seam.
#include "base/exception.h"
#include "platform/registry.h"
