/* A plug-in with the seven exports whose first answer writes through a null pointer: what a crash inside the
   playground's process looks like to the sanitizer build, which must exit with its own code. */

static volatile int* nowhere;

int GetNumberOfMvts(void) {
  *nowhere = 1;
  return 1;
}
void GetMvtName(void) {}
void GetMvtID(void) {}
void GetMvtIcon(void) {}
void CreateMvt(void) {}
void GetMvtHelpFileName(void) {}
void IsUnicode(void) {}
