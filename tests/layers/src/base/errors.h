#pragma once
// Planted: the base is the bottom layer and uses nothing above it.
#include "platform/registry.h"
