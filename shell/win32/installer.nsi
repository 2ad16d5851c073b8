; EXTENSION: the Windows installer, made by NSIS on Linux (scripts/windows.sh package).
; Installs the game, its six sounds beside it and its icon, a Start-menu entry with the
; game's icon and an uninstaller that takes all of it away again; /S does both silently.
; Defined by the build: VERSION, BIN (the folder with beachrally.exe and the sounds), ICON
; (the game's icon), SOUNDS_NSH (the sounds' lines, made from the build's one list of them)
; and OUTFILE.
Unicode true
!include "${SOUNDS_NSH}"
; The 64-bit stub: the game is a 64-bit program, and this way the installer needs no 32-bit
; Windows layer either.
Target amd64-unicode
SetCompressor /SOLID lzma

Name "beachrally"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\beachrally"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\beachrally"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "beachrally"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${BIN}\beachrally.exe"
  !insertmacro InstallSounds
  File "/oname=beachrally.ico" "${ICON}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; Started from its own folder, where its sounds are.
  CreateShortcut "$SMPROGRAMS\beachrally.lnk" "$INSTDIR\beachrally.exe" "" "$INSTDIR\beachrally.ico" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "beachrally"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\beachrally.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\beachrally.lnk"
  Delete "$INSTDIR\beachrally.exe"
  !insertmacro UninstallSounds
  Delete "$INSTDIR\beachrally.ico"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when nothing of the player's is left in it.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
