#pragma once
// Resource numbers shared by the .rc script and the code.
#define IDI_DALVOREN 1
