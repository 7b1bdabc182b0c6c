/*
 * Only constructs the control; TFrameworkSettings holds the framework properties.
 */
#include "controls/widgets/FrameworkControl.h"

TFrameworkControl::TFrameworkControl(QWidget *parent) : TScreenControl(parent) {}
