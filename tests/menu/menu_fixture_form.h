// The form set-up shared by the menu tests. The form's headers and the screen layer's
// cannot share a file (both define a divider record), so these are defined apart.
#pragma once

void menu_form_setup();
void menu_form_teardown();
void set_form_value(const char* id, const char* value);
