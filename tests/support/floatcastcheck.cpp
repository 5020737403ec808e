// Converts a float far out of int's range: undefined behaviour that a
// sanitizer build must catch (float-cast-overflow) and report.

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    // From the command line, so that the compiler cannot fold it.
    const float value = argc > 1 ? float(std::atof(argv[1])) : 0.0f;
    const int converted = static_cast<int>(value);
    std::printf("%d\n", converted);
    return 0;
}
