#include "MainUnit.h"
#include "platform/Application.h"

// The game reads no command line: Qt is given only the program's name.
int main()
{
    TApplication application;
    try {
        Application->Initialize();
        Application->CreateForm(Lexivor);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
