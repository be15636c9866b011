// vexlo: the game in a window. Until the window exists this prints where to look.
#include <iostream>

int main() {
    std::cout << "The Vexlo window is not built yet; try: vexlo-cli help\n";
    return 0;
}
