/*
 * Runs the whole program from its arguments and returns its exit status.
 */
#pragma once
int RunApplication(int argc, char** argv);
