// Linked with one whole library of common/ and only the layers it names:
// any call into another layer is an undefined symbol.
int main() { return 0; }
