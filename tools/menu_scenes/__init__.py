"""Building blocks and screens of the menu scenes; tools/make_menu_scenes.py puts them together."""
