// Registers the classes of Rilo's room flow.
#pragma once

void RegisterRoomFlowClasses();
