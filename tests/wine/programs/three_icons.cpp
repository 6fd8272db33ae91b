// A program that holds three icons (red, green, blue), for the icon list's tests; run, it does
// nothing.
int main() { return 0; }
