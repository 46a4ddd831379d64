// libgettextpo keeps some of what it allocates while reading a PO file (the
// header's fields, the file names of references) after po_file_free; under
// LeakSanitizer (make test-asan) those would end every import with a leak
// report and exit status. They are not ours to free, so LeakSanitizer is
// told to pass over them; a build without it never calls this.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgettextpo\n";
}
