// libgettextpo keeps some of what it allocates while reading (the file names
// of references among it) after po_file_free, even in a program that does
// nothing else; LeakSanitizer is told so, as these are not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgettextpo\n";
}
