# cmake -DPAGE=replay_page.html -DOUTPUT=replay_page.cpp -P embed_page.cmake: the page as a C++ string.
file(READ ${PAGE} page)
file(WRITE ${OUTPUT} "#include \"replay.h\"\n\nconst char* const kReplayPage = R\"replay_page(${page})replay_page\";\n")
