// Under LeakSanitizer: fontconfig keeps the fonts it finds for characters
// the first font lacks (Chinese in a table's cells) until the process
// ends, and Qt never asks it to let them go. What it keeps is its own
// cache, not the program's memory, and is not reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
