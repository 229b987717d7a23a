#pragma once
// The commands of the application object in the main window: design
// registration, the backup and restore of the user's data, the options
// sheet, the user-sheet manager, the About box and the two web pages of the Help menu.
class CKadri7App;
class CMainFrame;

void InstallAppCommands(CMainFrame& frame, CKadri7App& app);
