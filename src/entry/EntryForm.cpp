#include "entry/EntryForm.h"

#include "app/FrmMain.h"

EntryForm::EntryForm(FrmMain& main) : QObject(nullptr), m(main) {}

void EntryForm::Pulisci()
{
}

void EntryForm::Pulisci2()
{
}

void EntryForm::Default()
{
}
