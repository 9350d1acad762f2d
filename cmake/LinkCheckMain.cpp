// The entry point of the link checks: each links one game library whole (every object, used or not)
// against the libraries below it, so that a call up the folder order is an undefined reference.
int main() { return 0; }
