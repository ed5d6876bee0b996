// Registers the speech classes: the speech manager and the dialogue areas.
#pragma once

void RegisterSpeechClasses();
