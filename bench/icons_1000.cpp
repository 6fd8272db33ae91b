// The library of 1000 icons that icon_list_bench lists: its icons come from a resource script
// the build writes; the code only gives the library an export.
extern "C" __declspec(dllexport) int IconCount() { return 1000; }
