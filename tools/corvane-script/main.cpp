// corvane-script FILE.csc: runs a script without a window.
#include "RunnerLibraries.h"
#include "ScriptRunner.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: corvane-script FILE.csc\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::cerr << "Error: cannot read " << argv[1] << '\n';
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    corvane::script::WidgetApplicationOnDemand windows(argc, argv);
    // A host routine's failure (a file or conversion error) ends the run with its text.
    try {
        return corvane::script::RunScript(text, std::cin, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        std::cout.flush();
        std::cerr << "Error: " << failure.what() << '\n';
        return 1;
    }
}
