#pragma once
// Makes the toolkit's data dictionary know every private attribute the program reads or writes
// by name, and sets the implementation identity the program's files and associations carry.
// Runs at start-up before any DICOM object is read; a second call adds nothing twice.
void RegisterPrivateDictionaries();
