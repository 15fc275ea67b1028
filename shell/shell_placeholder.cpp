// ShellRoot goes here.
