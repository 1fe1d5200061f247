// pebblo-tool: makes and checks the game's content. It is no feature of the game.
#include "commands.h"

int main(int argc, char** argv) { return tool::RunCli(argc, argv); }
