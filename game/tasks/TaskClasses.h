// Registration of the task manager, its trigger areas, task scripts and interest points.
#pragma once

void RegisterTaskClasses();
