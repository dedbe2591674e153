// The program each library is linked into on its own (cmake/Modules.cmake, the link check):
// nothing runs it; linking it is the check.
int main() {
    return 0;
}
