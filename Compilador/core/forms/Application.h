#pragma once

// Program entry: settings tree, colour scheme, windows in their order, message loop.
int RunZentScreen(int argc, char *argv[]);
